# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts: the camera pictures of the corpus (the samples named after a
# camera make and model), and copy_camera_pictures, which fills a folder with them.

cameras=(
  Canon_40D.jpg Canon_DIGITAL_IXUS_400.jpg Canon_PowerShot_S40.jpg Fujifilm_FinePix6900ZOOM.jpg
  Fujifilm_FinePix_E500.jpg Kodak_CX7530.jpg Konica_Minolta_DiMAGE_Z3.jpg Nikon_COOLPIX_P1.jpg
  Nikon_D70.jpg Olympus_C8080WZ.jpg Panasonic_DMC-FZ30.jpg Pentax_K10D.jpg Ricoh_Caplio_RR330.jpg
  Samsung_Digimax_i50_MP3.jpg Sony_HDR-HC3.jpg "WWL_(Polaroid)_ION230.jpg"
)

# copy_camera_pictures FROM TO COUNT: COUNT copies of the cameras' pictures in FROM, round robin,
# as TO/<camera>_<nnnnn>.jpg. Each copy keeps its camera's name and gets a number at the end: a
# copy's new name ends in the last twelve characters of its old one, so the numbers keep the new
# names apart.
copy_camera_pictures() {
  local i camera
  for ((i = 0; i < $3; i++)); do
    camera=${cameras[i % ${#cameras[@]}]}
    cp "$1/$camera" "$(printf '%s/%s_%05d.jpg' "$2" "${camera%.jpg}" "$i")"
  done
}
