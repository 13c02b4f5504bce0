// The one Qt application of a test program (fonts, drawing and windows need one). A program
// registers it once, at namespace scope:
//   const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_name"));
// The application stays until the process ends: fonts cached by fontconfig are released after the
// tests. Programs without windows ask for a GUI application only.
#pragma once

#include <QApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

class QtTestApplication : public ::testing::Environment
{
public:
    enum Kind { Widgets, GuiOnly };
    // atEnd runs after the last test, before the program ends (the window tests drop the
    // temporary window wrappers there).
    explicit QtTestApplication(const char* programName, Kind kind = Widgets, std::function<void()> atEnd = {})
        : m_programName(programName), m_kind(kind), m_atEnd(std::move(atEnd))
    {}

    void SetUp() override
    {
        static int argc = 1;
        static char name[64];
        static char* argv[] = {name, nullptr};
        std::snprintf(name, sizeof name, "%s", m_programName);
        if (QCoreApplication::instance()) return;
        if (m_kind == Widgets)
            new QApplication(argc, argv);
        else
            new QGuiApplication(argc, argv);
    }
    void TearDown() override
    {
        if (m_atEnd) m_atEnd();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    const char* m_programName;
    Kind m_kind;
    std::function<void()> m_atEnd;
};
