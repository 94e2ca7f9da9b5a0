#!/usr/bin/python3
# Makes the pictures the colour-profile test reads: a blocks-sized picture in
# ROMM RGB (ProPhoto) tagged with that profile as PNG and JPEG, and what each
# becomes in sRGB by Pillow on littlecms, a converter independent of the kit.
# Needs python3-pil and colord-data (the profile). Run here; commit the output.
from PIL import Image, ImageCms

ROMM = "/usr/share/color/icc/colord/ProPhotoRGB.icc"
profile = open(ROMM, "rb").read()
width, height = 70, 10

picture = Image.new("RGB", (width, height))
for y in range(height):
    for x in range(width):
        picture.putpixel((x, y), (x * 255 // (width - 1), y * 255 // (height - 1), (x * 7 + y * 31) % 256))
picture.save("romm.png", icc_profile=profile)
picture.save("romm.jpg", icc_profile=profile, quality=95, subsampling=0)

romm = ImageCms.ImageCmsProfile(ROMM)
srgb = ImageCms.createProfile("sRGB")
for source, reference in (("romm.png", "romm_png_srgb.png"), ("romm.jpg", "romm_jpg_srgb.png")):
    decoded = Image.open(source).convert("RGB")
    ImageCms.profileToProfile(decoded, romm, srgb, renderingIntent=ImageCms.Intent.RELATIVE_COLORIMETRIC).save(reference)
