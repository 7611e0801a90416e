// The one header the program includes: the whole phone API that the platform provides.
#pragma once

#include "platform/base.h"
#include "platform/errors.h"
#include "platform/rect.h"
#include "platform/strings.h"
#include "platform/kernel.h"
#include "platform/system.h"
#include "platform/resources.h"
#include "platform/registry.h"
#include "platform/user.h"
#include "platform/gdi.h"
#include "platform/shell.h"
#include "platform/registry_notify.h"
