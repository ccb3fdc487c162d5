#include "plotting/PlotState.h"
