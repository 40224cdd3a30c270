/*
 * Creates the backdrop layer through the engine's autoreleasing factory.
 */
#include "world/mainSceneGround.h"

mainSceneGround* mainSceneGround::create() { return engine::createAutoreleased<mainSceneGround>(); }
