#include "app/FirstScene.h"

#include "menus/splashLayer.h"

engine::Scene* createFirstScene() { return splashLayer::scene(); }
