# Picture decoding: DDS by our own decoder, BMP through SDL, JPEG through libjpeg.
target_sources(koro_platform PRIVATE picture_dds.cpp picture_image.cpp)
