#include "base/base.h"
#include "dev_local.h"
#include "base/dev/dev_local.h"
#include "base/base_local.h"
