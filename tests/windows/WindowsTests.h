#pragma once

// Each runs one group of the windows' tests and gives the number of failures.
int RunMainWindowTests(int argc, char** argv);
int RunErrorWindowTests(int argc, char** argv);
// Makes the main window the application's: run it last.
int RunStartUpTests(int argc, char** argv);
