# Sourced by .ci/run: compiles through ccache (Debian's package, installed by install-deps.sh).
# A CCACHE_DIR or CCACHE_BASEDIR already set is kept (the team's shared cache); otherwise the
# cache lives in ccache's own folder under the home directory, which survives between runs on
# the same machine, and paths are taken relative to this checkout, so that a clone in another
# folder hits what a build of the same sources left. The launchers apply to build folders
# configured from now on.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/root}/.cache/ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd -P)}"
  export CCACHE_NOHASHDIR=1
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
fi
