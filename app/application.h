#pragma once

// What the program sets up on the application before creating its window.
void prepareApplication();
