#include "tools/art/kit/frame_set_file.h"

#include <filesystem>
#include <sstream>

#include "tools/art/kit/shade_image.h"
#include "tools/files/output_file.h"

std::string centredBox(int width, int height, const std::string& hit, bool shadowless) {
  std::ostringstream out;
  out << "box centred hit " << hit << " offset " << -(width / 2) << " " << -(height / 2);
  if (shadowless) out << " shadowless";
  return out.str();
}

bool writeFrameSet(const std::string& folder, const std::string& set, const std::string& tool, const std::string& use,
                   const std::vector<ArtFrame>& frames, const std::string& animations,
                   const std::array<Rgb6, 256>& colours, std::string& why) {
  std::filesystem::create_directories(folder + "/" + set);
  std::ostringstream catalogue;
  catalogue << "# The " << set << " frames, made by " << tool << ". Do not edit.\ncolours " << use << "\n";
  for (const ArtFrame& f : frames) {
    IndexedImage image = f.image;
    image.palette = pngPalette(colours);
    const std::string file = set + "/" + f.name + ".png";
    if (!writeIndexedPng(folder + "/" + file, image, why)) return false;
    catalogue << "frame " << f.name << " " << file << " " << image.width << " " << image.height << " " << f.box << "\n";
  }
  catalogue << animations;
  return writeTextAtomically(folder + "/" + set + ".catalogue", catalogue.str(), why);
}
