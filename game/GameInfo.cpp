// The game library's identity.
const char* HarrowGameVersion() { return HARROW_VERSION; }
