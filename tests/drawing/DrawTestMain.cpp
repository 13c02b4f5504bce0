// The draw-object tests run with a Qt application (drawing, fonts and windows need one; the
// round-text dialog needs widgets).
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class WidgetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_drawing";
        static char* argv[] = {name, nullptr};
        // The application stays until exit: cached fonts are released after the tests end.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
