// A program that makes one sanitizer report of the kind its argument names
// and otherwise ends normally: what every test program would do when it ran
// into one. ReportsFail.cmake runs it.
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Kept out of the optimizer's sight, so that each fault happens at run time.
volatile int g_nOne = 1;
int* volatile g_pKept = nullptr;

}  // namespace

int main(int argc, char** argv)
{
    const char* kind = argc > 1 ? argv[1] : "";
    if (std::strcmp(kind, "undefined") == 0) {
        int value = INT_MAX;
        value += g_nOne;  // signed overflow
        std::printf("%d\n", value);
    } else if (std::strcmp(kind, "address") == 0) {
        int* pValues = new int[2]{};
        std::printf("%d\n", pValues[g_nOne * 2]);  // one past the end
        delete[] pValues;
    } else if (std::strcmp(kind, "leak") == 0) {
        g_pKept = new int[4]{};
        g_pKept = nullptr;
    } else {
        return 2;
    }
    return 0;
}
