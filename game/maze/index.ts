// Maze model and game state: pure, no page access.
export {};
