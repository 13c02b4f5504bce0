// A tiny module loaded by the module tests.
extern "C" int TestModuleAdd(int a, int b) { return a + b; }

static int g_calls = 0;
int TestModuleCount() { return ++g_calls; }
