// The password forms live with the schema so that the database tool can store the first user.
#pragma once

#include "core/schema/password.h"
