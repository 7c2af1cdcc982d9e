# The layers of the code: what each folder may use besides itself, from the
# ground up. check_includes.sh holds the includes to it, check_links.sh the
# libraries. Sourced, not run.
# shellcheck disable=SC2034  # read by the scripts that source it
declare -A below=(
  [base]=""
  [game]="base"
  [input]="base"
  [graphics]="base"
  [music_module]="base"
  [sound]="base music_module"
  [replay]="base input graphics sound game"
  [screens]="base input graphics sound music_module game replay"
  [app]="base input graphics sound music_module game replay screens"
  [asset_generator]="base graphics"
)
layer_order=(base game input graphics music_module sound replay screens app asset_generator)
