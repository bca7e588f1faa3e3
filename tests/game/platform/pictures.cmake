# Picture decoding, checked against hand-made files, the build tools' DDS writer and, where it is
# installed, ImageMagick.
koro_add_test(platform_picture_tests
  SOURCES picture_dds_test.cpp picture_image_test.cpp picture_magick_test.cpp
  LIBS koro_platform koro_tools_dds)
