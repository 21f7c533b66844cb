// Stands in for a game or a DOSBox in the Windows tests, where the shell scripts of the Linux
// tests do not run: records its name, one argument a line and the folder it runs in into the
// file TARNWICK_FAKE_OUTPUT names, then marks that file complete with a ".done" beside it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
    const char* output = std::getenv("TARNWICK_FAKE_OUTPUT");
    if (output == nullptr || argc < 1)
        return 1;
    {
        // Binary, so each line ends in '\n' as on every other system.
        std::ofstream record(output, std::ios::binary);
        record << std::filesystem::path(argv[0]).stem().string() << '\n';
        for (int i = 1; i < argc; ++i)
            record << argv[i] << '\n';
        record << std::filesystem::current_path().generic_string() << '\n';
    }
    std::ofstream(std::string(output) + ".done");
    return 0;
}
