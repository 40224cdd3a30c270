#pragma once

// A surface that changed size while the game runs (a window dragged, fullscreen toggled).
// The logical screen takes the new aspect within 480..720 x 320, as at the start (the art's
// scale stays what the start chose); only beyond that range are there bars. A menu screen
// is built again at the new width; any other (a run, the splash) has its screen-fixed
// layers moved out to the new edges, while the world keeps its place and its camera
// follows the new width by itself.
void nativeResize(int width, int height);
