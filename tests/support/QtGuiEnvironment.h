// A Qt GUI application for a whole test program (fonts and drawing need one). Register it once:
//   ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment("test_name"));
#pragma once

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>

class QtGuiEnvironment : public ::testing::Environment {
public:
    explicit QtGuiEnvironment(const char* programName) : programName_(programName) {}

    void SetUp() override
    {
        static int argc = 1;
        static char name[64];
        static char* argv[] = {name, nullptr};
        std::snprintf(name, sizeof name, "%s", programName_);
        if (!QGuiApplication::instance())
            app_ = new QGuiApplication(argc, argv);
    }

private:
    const char* programName_;
    // The application stays until exit: cached fonts are released after the tests end.
    static inline QGuiApplication* app_ = nullptr;
};
