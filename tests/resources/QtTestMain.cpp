// The font album, the drawing tests and the info panels need a Qt application with widgets; one
// serves the whole program.
#include "platform/user/Wnd.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtWidgetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_resources";
        static char* argv[] = {name, nullptr};
        // Stays until exit: cached fonts are released after the tests end.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    // The window wrappers made for handles the tests asked about.
    void TearDown() override { CWnd::DeleteTempMap(); }
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtWidgetsEnvironment);

} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
