// The sixteen promotion slots the banner and the icon ads show, filled from the campaign loader.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Get_Data_From_Server;
class Sprite;

namespace promotion {

inline constexpr int kSlots = 16; // numbered 1 to 16; entry 0 is not used

using Images = std::vector<std::shared_ptr<Sprite>>;
using Strings = std::vector<std::string>;

// The arrays at their 17 entries, whatever the scene gave; then every slot whose loader icon
// exists takes the loader's icon, link and name, the others keep the scene's values.
void CopyFrom(const Get_Data_From_Server* loader, Images& images, Strings& names, Strings& links);
bool HasIcon(const Images& images, int slot);
bool IsOwn(const Strings& links, int slot);
// A random slot whose link is not this game's own; 0 when there is none.
int DrawNotOwn(const Strings& links);
// The loader on the object tagged "ads_obj", if any.
Get_Data_From_Server* FindLoader();
// The device has a network connection: the makers' ads show only then.
bool Online();

} // namespace promotion
