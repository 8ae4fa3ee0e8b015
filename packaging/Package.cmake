# Debian package: later
