#pragma once

#include <string>

class RinkInfo;

// The info pane's text of a rink: its name, its address below, and after a blank line its phone
// number when it has one. The caller holds the rink list's lock.
std::string rinkInfoText(const RinkInfo& rink);
