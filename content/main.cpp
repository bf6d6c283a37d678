#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

// Placeholder until the generator lands: writes the stamp so the build graph is complete.
int main(int argc, char** argv) {
    std::filesystem::path out = ".";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--out") {
            out = argv[i + 1];
        }
    }
    std::filesystem::create_directories(out);
    std::ofstream(out / "content.stamp") << "placeholder\n";
    return 0;
}
