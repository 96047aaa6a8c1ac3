// Runs a fuzz target without libFuzzer: inputs of random bytes and lengths, the seed files as
// they are and changed, and random changes to the inputs tried before, from a fixed seed so that
// a failure repeats.
// Usage: target [runs [seed file...]]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  std::vector<std::vector<uint8_t>> seeds;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (const std::vector<uint8_t>& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
  std::mt19937 random(12345);
  std::vector<uint8_t> input;
  for (long run = 0; run < runs; ++run) {
    if (run % 4 == 0 || input.empty()) {
      if (!seeds.empty() && random() % 2 == 0) {
        input = seeds[random() % seeds.size()];
      } else {
        input.resize(random() % 160);
        for (uint8_t& byte : input) byte = static_cast<uint8_t>(random());
      }
    }
    if (run % 4 != 0 && !input.empty()) {
      // Change a few bytes, often to the edges of their ranges, or cut the input short.
      static constexpr uint8_t kEdges[] = {0x00, 0x01, 0x02, 0x03, 0x7F, 0x80, 0xFE, 0xFF};
      for (int i = static_cast<int>(random() % 4); i >= 0; --i)
        input[random() % input.size()] = random() % 2 ? kEdges[random() % 8] : static_cast<uint8_t>(random());
      if (random() % 8 == 0) input.resize(random() % (input.size() + 1));
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%ld inputs from %zu seeds\n", runs, seeds.size());
  return 0;
}
