#include <cstdio>

int main()
{
    std::puts("Orvik: Programmstart ist noch nicht eingebaut.");
    return 0;
}
