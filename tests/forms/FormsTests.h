#pragma once

// Each runs one group of the layer's tests and gives the number of failures.
int RunDescriptionTests(int argc, char** argv);
int RunControlsTests(int argc, char** argv);
int RunFormTests(int argc, char** argv);
int RunReportsTests(int argc, char** argv);
// Makes the application's main window: run it last.
int RunApplicationTests(int argc, char** argv);
