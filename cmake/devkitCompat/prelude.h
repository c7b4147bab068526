// Read before every source built against a devkit. The 4.5 to 6.0 MArrayDataBuilder.h names
// MArrayDataHandle before declaring it, which only compilers that injected friend names into
// the enclosing scope accepted.
class MArrayDataHandle;
