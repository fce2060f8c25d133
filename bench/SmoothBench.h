// The smooth group's rows, registered once every drawer has added itself
// (SmoothDrawers.h), which is after start-up: main calls this.
#pragma once

void RegisterSmoothRows();
