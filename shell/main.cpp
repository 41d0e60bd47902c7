// Entry point of the editor. The application shell is not built yet: until
// it is, the program says so and ends.
#include <cstdio>

int main()
{
    std::fputs("Tallisker: the editor window is not available in this build yet.\n", stderr);
    return 1;
}
