#include <cstdio>

int main() {
    std::puts("Quillmoor: the game window is not built yet.");
    return 0;
}
