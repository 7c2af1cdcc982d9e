# The layers of the code: what each folder may use besides itself, from the
# ground up. check_includes.sh holds the includes to it, check_links.sh the
# libraries. Sourced, not run.
# shellcheck disable=SC2034  # read by the scripts that source it
declare -A below=(
  [base]=""
  [game]="base"
  [input]="base"
  [graphics]="base"
  [vox]="base"
  [sound]="base vox"
  [replay]="base input graphics sound game"
  [screens]="base input graphics sound vox game replay"
  [app]="base input graphics sound vox game replay screens"
  [tools]="base graphics"
)
layer_order=(base game input graphics vox sound replay screens app tools)
