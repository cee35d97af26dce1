#include "base/base.h"
#include "base/base_local.h"
#include "base_local.h"
#include "mid/mid.h"
#include "base/dev/dev.h"
#include <vector>
