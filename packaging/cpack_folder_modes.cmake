# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Run by cpack once it has installed a package's files into its staging
# folder. mkdir applies the builder's umask to the mode the install asks for,
# so under umask 077 the package would ship folders only root may enter:
# every folder of a package is rwxr-xr-x, whatever the umask.
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
