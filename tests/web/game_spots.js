// Where a finger goes on the game's 480 x 640 screen, as the native tests' scripts place it.
export const cellCentre = (cell) => [80 + 160 * (cell % 3), 100 + 160 * Math.floor(cell / 3)];
export const UPPER_BUTTON = [240, 190];
export const LOWER_BUTTON = [240, 290];
// Tabs 0..3 (HOME, SETTINGS, SAVE, SCORES) along the bar at the bottom.
export const tabCentre = (tab) => [60 + 120 * tab, 600];
export const SAVE_TAB = tabCentre(2);
