#include <cstdio>

int main()
{
    std::fputs("Linkset: the network settings tool is not built yet.\n", stderr);
    return 0;
}
