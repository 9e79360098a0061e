#include <cstdio>

// TODO(kilnar): implement the compiler.
int main(int, char **)
{
    std::fputs("kilnar: not implemented\n", stderr);
    return 1;
}
