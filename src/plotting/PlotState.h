#pragma once
// The state of the plot shown: plot type, axes, window, measurements.
