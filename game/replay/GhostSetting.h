#pragma once

namespace replay {

// Whether the ghost of the best run is shown beside the truck: the player's choice for the
// session, on until turned off (a key, the pause overlay).
bool ghostShown();
void showGhost(bool on);

} // namespace replay
