#include <cstdio>

int main() {
    std::puts("Zestrel: the game is not wired up yet.");
    return 0;
}
