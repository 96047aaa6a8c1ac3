// PNG files for screenshots and the build's pictures, written atomically (temporary name, then
// rename), so a failure never leaves a torn file or destroys the previous one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);

}  // namespace pc
