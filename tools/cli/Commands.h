#pragma once

#include "CliRequest.h"

// Each returns the process exit code.
int runHelp();
int runList();
int runDecode(const CliRequest& request);
