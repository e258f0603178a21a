// Runs a fuzz target's body once on every input named on the command line, or on every file of
// a folder named there: the seed corpora replay so in builds without libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputs_of(int argc, char **argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        if (!std::filesystem::is_directory(named)) {
            inputs.push_back(named);
            continue;
        }
        for (const auto &entry : std::filesystem::directory_iterator(named))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// An exactly sized copy on the heap, as libFuzzer hands it over, so that a read past the
// input's end is caught by AddressSanitizer.
bool replay(const std::filesystem::path &input)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(input, error);
    std::ifstream in(input, std::ios::binary);
    if (error || !in)
        return false;
    const auto data = std::make_unique<std::uint8_t[]>(size);
    if (!in.read(reinterpret_cast<char *>(data.get()), static_cast<std::streamsize>(size)))
        return false;
    LLVMFuzzerTestOneInput(data.get(), size);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::filesystem::path> inputs = inputs_of(argc, argv);
    if (inputs.empty()) {
        std::fputs("no input to replay\n", stderr);
        return 1;
    }
    for (const auto &input : inputs) {
        if (!replay(input)) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 1;
        }
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
