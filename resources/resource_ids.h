// Identifiers of the program's resources; tarvolin.rc uses the same numbers.
#pragma once

// The splash picture (a JPEG, RCDATA).
#define IDR_SPLASH 101
