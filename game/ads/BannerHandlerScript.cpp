// The banner switch of a panel.
#include "game/ads/BannerHandlerScript.h"

// Hands the panel's banner settings, its three enum choices included, to the class builder by
// name; a new object starts with count at 40 and both the option and the type at NoBanner.
void BannerHandlerScript::Reflect(ClassBuilder<BannerHandlerScript>& c) {
    c.Field("count", &BannerHandlerScript::count);
    c.Field("IsNetworkBanner", &BannerHandlerScript::IsNetworkBanner);
    c.Field("ads_obj", &BannerHandlerScript::ads_obj);
    c.Field("CanDoCHeck", &BannerHandlerScript::CanDoCHeck);
    c.Field("MyBannerOption", &BannerHandlerScript::MyBannerOption);
    c.Field("MyBannerTypeToShow", &BannerHandlerScript::MyBannerTypeToShow);
    c.Field("MyBannerPosition", &BannerHandlerScript::MyBannerPosition);
}
