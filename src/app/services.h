#pragma once
// The platform services the system runs on, handed in by the ui or by a test harness.

#include "engine/app_control.h"
#include "engine/data_folder.h"
#include "engine/delayed_calls.h"
#include "engine/random_source.h"

namespace driftlog {

struct Services {
  engine::DataFolder& data;
  engine::DelayedCalls& delayed;
  engine::RandomSource& random;
  engine::AppControl& app;
};

}  // namespace driftlog
