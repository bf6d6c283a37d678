#pragma once

#include <map>
#include <set>
#include <string>

namespace content {

// Asset type of a file of the pack, from its path under "assets/".
std::string assetType(const std::string& pathInLibrary, bool songTrack);

// Library manifests ("manifest/<lib>.json" → JSON text) for the given pack files.
std::map<std::string, std::string> buildManifests(const std::set<std::string>& files);

} // namespace content
