#!/usr/bin/env bash
# Checks the C++ files against .clang-format (clang-format 14, Debian 12's) without changing them;
# fails, listing what clang-format would change, when one is not formatted.
#   scripts/format.sh               every C++ file of the repository (what CI runs)
#   scripts/format.sh --change      only the C++ files changed since the base, committed or not
#   scripts/format.sh --fix [...]   formats the same files in place instead of checking them
# A check of the changed files alone lets a file that no change touches stay unformatted for good,
# hence the whole tree by default (a few seconds). With --change the base is FORMAT_BASE when set
# (a commit, a branch). Otherwise it is the merge base with the branch main (or origin/main), when
# HEAD is not on it: a branch is checked on everything it changes, however many commits it holds.
# On main itself it is HEAD~, the first parent: a merge commit brings the whole merged branch, a
# plain commit its own change. In a repository of one commit every file is checked.
# --all, the default, is still accepted.
#   CLANG_FORMAT  the program to run (default clang-format-14, else clang-format)
set -euo pipefail
cd "$(dirname "$0")/.."

tout=1
corriger=0
for argument in "$@"; do
  case $argument in
  --all) tout=1 ;;
  --change) tout=0 ;;
  --fix) corriger=1 ;;
  *)
    echo "format.sh : option inconnue $argument (--change, --fix)" >&2
    exit 2
    ;;
  esac
done

programme=${CLANG_FORMAT:-}
if [ -z "$programme" ]; then
  programme=clang-format
  command -v clang-format-14 >/dev/null && programme=clang-format-14
fi
if ! command -v "$programme" >/dev/null; then
  echo "format.sh : $programme introuvable (paquet Debian clang-format)" >&2
  exit 1
fi
version=$("$programme" --version)
case $version in
*" 14."*) ;;
*) echo "format.sh : attention, $version ; la référence est clang-format 14" >&2 ;;
esac

motifs=('*.cpp' '*.h')
if [ "$tout" -eq 1 ]; then
  mapfile -t fichiers < <(git ls-files -- "${motifs[@]}")
  portee="tous les fichiers C++"
else
  base=${FORMAT_BASE:-}
  if [ -z "$base" ]; then
    for principale in main origin/main; do
      if git rev-parse -q --verify "$principale" >/dev/null \
        && [ "$(git merge-base HEAD "$principale")" != "$(git rev-parse HEAD)" ]; then
        base=$(git merge-base HEAD "$principale")
        break
      fi
    done
  fi
  if [ -z "$base" ] && git rev-parse -q --verify HEAD~ >/dev/null; then
    base=HEAD~
  fi
  if [ -z "$base" ]; then
    mapfile -t fichiers < <(git ls-files -- "${motifs[@]}")
    portee="tous les fichiers C++ (aucune base)"
  else
    # Changed since the base, in the working tree too, and new files not yet added; deleted
    # files are left out.
    mapfile -t fichiers < <({
      git diff --name-only --diff-filter=d "$base" -- "${motifs[@]}"
      git ls-files --others --exclude-standard -- "${motifs[@]}"
    } | sort -u)
    portee="fichiers C++ changés depuis $(git rev-parse --short "$base")"
  fi
fi

if [ ${#fichiers[@]} -eq 0 ]; then
  echo "format.sh : aucun fichier C++ à vérifier ($portee)"
  exit 0
fi

if [ "$corriger" -eq 1 ]; then
  "$programme" -i "${fichiers[@]}"
  echo "format.sh : ${#fichiers[@]} fichier(s) formaté(s) ($portee)"
  exit 0
fi

# One run for all the files; each place to change is reported as "<file>:<line>:<column>: error".
statut=0
rapport=$("$programme" --dry-run -Werror "${fichiers[@]}" 2>&1) || statut=$?
mapfile -t mal < <(printf '%s\n' "$rapport" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ "$statut" -ne 0 ] && [ ${#mal[@]} -eq 0 ]; then
  printf '%s\n' "$rapport" >&2
  echo "format.sh : $programme a échoué (statut $statut)" >&2
  exit 1
fi
if [ ${#mal[@]} -gt 0 ]; then
  for f in "${mal[@]}"; do
    echo "--- $f"
    # What clang-format would make of it, as a diff.
    "$programme" "$f" | diff -u "$f" - | sed -n '3,40p' || true
  done
  echo "format.sh : ${#mal[@]} fichier(s) sur ${#fichiers[@]} à formater ($portee) : ${mal[*]}" >&2
  echo "format.sh : scripts/format.sh --fix les formate" >&2
  exit 1
fi
echo "format.sh : ${#fichiers[@]} fichier(s) bien formaté(s) ($portee)"
