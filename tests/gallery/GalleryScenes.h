// The gallery's scenes: what a user meets beyond single controls, each shot as one PNG (message
// boxes, a popup menu with a sub-menu open, a tooltip, a property sheet, and the kit's pieces under
// the classic and the flat look).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gallery {

struct Scene {
  std::string name;
  // Writes the scene's picture to path; false when it could not be shot.
  std::function<bool(const std::string& path)> shoot;
};

std::vector<Scene> WindowScenes();
std::vector<Scene> KitScenes();

}  // namespace gallery
