// Rules shared by the game and the room server: pure, no page access.
export * from "./cnosos";
export * from "./caceria";
