#pragma once

// Everything of the reactive library in one include.

#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_collection.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/reactive_property.h"
#include "platform/reactive/scheduler.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"
