# Picture decoding: DDS by our own decoder, BMP and JPEG through SDL2_image.
target_sources(koro_platform PRIVATE picture_dds.cpp picture_image.cpp)
