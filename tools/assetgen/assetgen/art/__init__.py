"""Drawing functions, one module per subsystem of the game."""
