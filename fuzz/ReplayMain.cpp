// A plain main() for a fuzz target, for builds without libFuzzer (the g++ test build): it runs
// every file of the seed corpus through the target, then a fixed number of inputs made from them by
// seeded mutations (bit flips, inserted and removed bytes, repeated chunks, dictionary words,
// boundary numbers, splices of two inputs). The same seed gives the same inputs, so a failure
// repeats; the input that failed is written to a file beside the run and named on stderr.
//
//   fuzz_<target>_replay [--runs N] [--seed S] [--dict FILE] [--max-len BYTES] CORPUS...
//
// CORPUS entries are files or folders of files.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// The input being run, for the crash handlers (which may only use what is async-signal-safe).
const std::string* g_current = nullptr;
char g_crashFile[256] = "fuzz-replay-crash";

void WriteCurrentInput() {
    if (!g_current) return;
    const int fd = ::open(g_crashFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < g_current->size()) {
        const ssize_t n = ::write(fd, g_current->data() + done, g_current->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const char note[] = "fuzz replay: the failing input is in ";
    [[maybe_unused]] ssize_t ignored = ::write(2, note, sizeof note - 1);
    ignored = ::write(2, g_crashFile, std::strlen(g_crashFile));
    ignored = ::write(2, "\n", 1);
}

void OnFatalSignal(int sig) {
    WriteCurrentInput();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// libFuzzer's dictionary format: one word a line, name="value", with \\, \" and \xNN escapes.
std::vector<std::string> ReadDictionary(const fs::path& path) {
    std::vector<std::string> words;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::string word;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\' || i + 1 >= close) {
                word += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close) {
                word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                word += line[++i];
            }
        }
        words.push_back(word);
    }
    return words;
}

class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<std::string> dictionary, std::size_t maxLen)
        : _rng(seed), _dictionary(std::move(dictionary)), _maxLen(maxLen) {}

    std::string Mutate(std::string s, const std::vector<std::string>& corpus) {
        const int steps = 1 + Below(5);
        for (int i = 0; i < steps; ++i)
            Step(s, corpus);
        if (s.size() > _maxLen) s.resize(_maxLen);
        return s;
    }

private:
    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng);
    }
    char AnyByte() {
        static const char kSyntax[] = "\"{}[],:\\ \n\t0123456789-+.eE#/";
        if (Below(2) == 0) return kSyntax[Below(sizeof kSyntax - 1)];
        return static_cast<char>(Below(256));
    }
    std::string Word() {
        static const char* kNumbers[] = {"0",
                                         "-1",
                                         "1",
                                         "2147483647",
                                         "2147483648",
                                         "-2147483648",
                                         "-2147483649",
                                         "4294967296",
                                         "9223372036854775807",
                                         "18446744073709551615",
                                         "18446744073709551616",
                                         "99999999999999999999999",
                                         "1e300",
                                         "-1e300",
                                         "1e-300",
                                         "0.5",
                                         "-0",
                                         "nan",
                                         "inf"};
        if (!_dictionary.empty() && Below(3) != 0) return _dictionary[Below(_dictionary.size())];
        return kNumbers[Below(sizeof kNumbers / sizeof *kNumbers)];
    }
    void Step(std::string& s, const std::vector<std::string>& corpus) {
        const std::size_t at = Below(s.size() + 1);
        switch (Below(9)) {
            case 0:  // flip a bit
                if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
                break;
            case 1:  // change a byte
                if (!s.empty()) s[Below(s.size())] = AnyByte();
                break;
            case 2:  // insert bytes
                s.insert(at, 1 + Below(4), AnyByte());
                break;
            case 3:  // erase a range
                if (!s.empty()) s.erase(Below(s.size()), 1 + Below(16));
                break;
            case 4: {  // copy a chunk elsewhere
                if (s.empty()) break;
                const std::size_t from = Below(s.size());
                const std::string chunk = s.substr(from, 1 + Below(32));
                s.insert(Below(s.size() + 1), chunk);
                break;
            }
            case 5:  // a word, inserted
                s.insert(at, Word());
                break;
            case 6: {  // a word in place of a chunk
                const std::string word = Word();
                if (at < s.size()) s.erase(at, 1 + Below(8));
                s.insert(std::min(at, s.size()), word);
                break;
            }
            case 7: {  // the front of this input, the back of another
                if (corpus.empty()) break;
                const std::string& other = corpus[Below(corpus.size())];
                s = s.substr(0, at) + other.substr(Below(other.size() + 1));
                break;
            }
            case 8: {  // a chunk repeated many times: long words, deep nesting
                if (s.empty()) break;
                const std::string chunk = s.substr(Below(s.size()), 1 + Below(4));
                std::string repeated;
                for (std::size_t n = 2 + Below(200); n > 0 && repeated.size() < _maxLen; --n)
                    repeated += chunk;
                s.insert(std::min(at, s.size()), repeated);
                break;
            }
        }
    }

    std::mt19937_64 _rng;
    std::vector<std::string> _dictionary;
    std::size_t _maxLen;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: fuzz_<target>_replay [--runs N] [--seed S] [--dict FILE] "
                 "[--max-len BYTES] CORPUS...\n");
    return 2;
}

void Run(const std::string& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    g_current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::uint64_t runs = 0, seed = 1;
    std::size_t maxLen = 0;
    std::vector<std::string> dictionary;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            runs = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--max-len" && hasValue) {
            maxLen = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--dict" && hasValue) {
            dictionary = ReadDictionary(argv[++i]);
        } else if (arg.rfind("--", 0) == 0) {
            return Usage();
        } else if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) return Usage();
    std::sort(files.begin(), files.end());  // the same order wherever the folder is read
    std::vector<std::string> corpus;
    std::size_t largest = 0;
    for (const fs::path& file : files) {
        corpus.push_back(ReadAll(file));
        largest = std::max(largest, corpus.back().size());
    }
    if (maxLen == 0) maxLen = std::max<std::size_t>(4096, 2 * largest);

    std::snprintf(g_crashFile, sizeof g_crashFile, "fuzz-replay-crash-%d",
                  static_cast<int>(::getpid()));
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        ::signal(sig, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteCurrentInput);
#endif

    for (const std::string& input : corpus)
        Run(input);
    Mutator mutator(seed, std::move(dictionary), maxLen);
    std::string last;
    for (std::uint64_t n = 0; n < runs; ++n) {
        // Every other input goes on from the one before, so mutations pile up along a chain.
        const std::string& from = (n % 2 == 1) ? last : corpus[(n / 2) % corpus.size()];
        last = mutator.Mutate(from, corpus);
        Run(last);
    }
    std::printf("fuzz replay: %zu corpus inputs and %llu mutated inputs, no failure\n",
                corpus.size(), static_cast<unsigned long long>(runs));
    return 0;
}
