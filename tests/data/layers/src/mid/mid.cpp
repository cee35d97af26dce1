#include <string>
#include "base/base.h"
#include "mid_local.h"
  #  include "base/base_local.h"
#include "base/dev/dev.h"
#include <top/top.h>
#include "toolkit/missing.h"
#include "kit/kit.h"
// #include "top/top.h" is a comment
#include "generated.h"
#include "../top/top.h"
#include "./mid_local.h"
