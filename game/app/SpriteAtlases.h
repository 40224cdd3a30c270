#pragma once

// Registers the game's texture atlases (the driving scene's small pictures, the HUD and
// its buttons) with the sprite frame cache, so sprites of every screen draw from them. Once
// at start-up, after the content scale is known; a missing atlas leaves its single images.
void loadSpriteAtlases();
