"""Generators for every image, sound, font and particle file the game loads."""
